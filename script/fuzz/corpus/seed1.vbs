Dim memo
Function SetIt(v)
  memo = v
End Function
Function GetIt()
  GetIt = "[" & memo & "]"
End Function
