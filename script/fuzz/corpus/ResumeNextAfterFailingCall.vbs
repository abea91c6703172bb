Sub Bad
x = 1 / 0
WScript.Echo "not reached"
End Sub
On Error Resume Next
Bad
WScript.Echo Err.Number
WScript.Echo "next"