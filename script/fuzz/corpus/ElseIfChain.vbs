For Each x In Array(0, 2, 5)
If x > 3 Then
WScript.Echo "big"
ElseIf x > 1 Then
WScript.Echo "mid"
Else
WScript.Echo "small"
End If
Next