x = 1 : y = 2
If x = 1 Then If y = 3 Then WScript.Echo "a" Else WScript.Echo "b"