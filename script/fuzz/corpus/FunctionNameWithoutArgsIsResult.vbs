Function F(n)
F = n
F = F + 1
End Function
WScript.Echo F(1)