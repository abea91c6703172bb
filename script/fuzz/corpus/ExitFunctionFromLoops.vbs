Function F
For i = 1 To 10
Do
F = i
If i = 3 Then Exit Function
Exit Do
Loop
Next
End Function
WScript.Echo F