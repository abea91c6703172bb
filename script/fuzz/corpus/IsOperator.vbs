Class Cls
End Class
Set a = New Cls : Set b = a : Set c = New Cls
WScript.Echo a Is b, a Is c, Nothing Is Nothing