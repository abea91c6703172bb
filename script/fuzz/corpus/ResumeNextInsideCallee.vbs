Sub Ok
On Error Resume Next
x = 1 / 0
WScript.Echo "inside", Err.Number
End Sub
Ok
WScript.Echo "outside"