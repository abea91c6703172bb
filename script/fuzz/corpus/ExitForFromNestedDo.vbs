For i = 1 To 5
Do
Exit For
Loop
Next
WScript.Echo i