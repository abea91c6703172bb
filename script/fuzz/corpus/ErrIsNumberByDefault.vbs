On Error Resume Next
x = Array(1)(5)
If Err Then WScript.Echo "err", Err