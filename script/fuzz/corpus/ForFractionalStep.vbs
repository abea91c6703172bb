For x = 0 To 1 Step 0.25
s = s & x & " "
Next
WScript.Echo s