Sub F(n)
Execute "F n + 1"
End Sub
F 0
