Function Add2(a, b)
Add2 = a + b
End Function
Set f = GetRef("Add2")
WScript.Echo f(1, 2)