On Error Resume Next
x = 1 / 0
Err.Clear
WScript.Echo Err.Number
x = 1 / 0
On Error GoTo 0
WScript.Echo Err.Number