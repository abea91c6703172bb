WScript.Echo Later()
Function Later()
Later = "ok"
End Function