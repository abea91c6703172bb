On Error Resume Next
For i = 1 To 3
x = 1 / (i - 2)
s = s & i
Next
WScript.Echo s