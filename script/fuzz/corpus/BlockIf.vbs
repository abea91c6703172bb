x = 5
If x > 3 Then
WScript.Echo "big"
ElseIf x > 1 Then
WScript.Echo "mid"
Else
WScript.Echo "small"
End If