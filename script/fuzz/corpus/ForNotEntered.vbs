For i = 5 To 1
WScript.Echo "no"
Next
WScript.Echo i