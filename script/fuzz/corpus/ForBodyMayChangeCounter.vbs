For i = 1 To 10
i = i + 1
c = c + 1
Next
WScript.Echo c