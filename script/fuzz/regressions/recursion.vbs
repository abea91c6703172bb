Function F(a, b)
F = F(a, b)
End Function
x = F(1, 2)
