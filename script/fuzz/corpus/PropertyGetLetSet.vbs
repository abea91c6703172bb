Class Box
Private m_v, m_o
Public Property Get V
V = m_v
End Property
Public Property Let V(x)
m_v = x * 2
End Property
Public Property Set O(x)
Set m_o = x
End Property
Public Property Get O
Set O = m_o
End Property
End Class
Set b = New Box
b.V = 4
Set b.O = b
WScript.Echo b.V, b.O.V, TypeName(b)