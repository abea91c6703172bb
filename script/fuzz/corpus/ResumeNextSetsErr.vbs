On Error Resume Next
x = 1 / 0
WScript.Echo Err.Number, Err.Description
WScript.Echo "after"