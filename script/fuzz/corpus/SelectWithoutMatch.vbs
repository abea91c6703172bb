Select Case 5
Case 1
WScript.Echo 1
End Select
WScript.Echo "done"