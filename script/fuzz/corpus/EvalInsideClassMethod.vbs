Class Cc
Private v
Public Function F
v = 3
F = Eval("v * 2")
End Function
End Class
Set c = New Cc
WScript.Echo c.F