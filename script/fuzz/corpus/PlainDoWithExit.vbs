Do
i = i + 1
If i = 7 Then Exit Do
Loop
WScript.Echo i