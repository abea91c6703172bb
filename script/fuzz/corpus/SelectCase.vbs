For Each v In Array(1, 3, "x", 9)
Select Case v
Case 1, 2
WScript.Echo "low"
Case 3 : WScript.Echo "three"
Case "x"
WScript.Echo "ex"
Case Else
WScript.Echo "else"
End Select
Next