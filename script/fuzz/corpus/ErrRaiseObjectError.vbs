On Error Resume Next
Err.Raise vbObjectError + 1
WScript.Echo Err.Number