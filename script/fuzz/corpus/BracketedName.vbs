[my var] = 3
WScript.Echo [my var]