Sub S
Dim y
y = 1
Execute "y = y + 10"
WScript.Echo y
End Sub
S