' first
x = 1 ' trailing
Rem whole line
x = x + 1 : Rem after colon
WScript.Echo x