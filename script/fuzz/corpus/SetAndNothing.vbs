Class Cls
Public V
End Class
Set o = New Cls
o.V = 3
Set p = o
p.V = 4
WScript.Echo o.V
Set o = Nothing
WScript.Echo o Is Nothing, TypeName(o)