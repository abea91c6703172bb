dim Abc
ABC = 1
wscript.ECHO abc