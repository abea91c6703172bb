For i = 1 To 3
For j = 1 To 3
If j = 2 Then Exit For
c = c + 1
Next
Next
WScript.Echo c, i