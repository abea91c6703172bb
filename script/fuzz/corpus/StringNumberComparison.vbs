a = "10" : b = 100 : c = 9
WScript.Echo a > b, a > c, a > 100, a = 10, 10 = "10", b < "abc"