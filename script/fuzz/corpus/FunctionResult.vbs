Function Twice(n)
Twice = n * 2
End Function
WScript.Echo Twice(21), IsEmpty(Nothing2())
Function Nothing2()
End Function