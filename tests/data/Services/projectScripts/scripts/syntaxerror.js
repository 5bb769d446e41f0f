// A stray token on line 3.
var before = 1;
var broken = 1 +* 2;
