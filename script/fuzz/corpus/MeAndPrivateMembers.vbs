Class Pc
Private secret
Public Function Init(v)
secret = v
Set Init = Me
End Function
Public Function Reveal()
Reveal = Me.Hidden() & secret
End Function
Private Function Hidden()
Hidden = "#"
End Function
End Class
Set p = (New Pc).Init(5)
WScript.Echo p.Reveal()
On Error Resume Next
x = p.secret
WScript.Echo Err.Number