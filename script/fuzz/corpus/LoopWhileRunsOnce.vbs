Do
i = i + 1
Loop While i > 100
WScript.Echo i