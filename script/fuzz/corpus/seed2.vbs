Class Pt
  Public X, Y
  Private m_n
  Public Property Get N : N = m_n : End Property
  Public Property Let N(v) : m_n = v * 2 : End Property
End Class
Dim o : Set o = New Pt
o.N = 21
WScript.Echo o.N
