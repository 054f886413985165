# colormap.tcl: the named colour maps of every new window, run in a fresh
# interpreter with the macros folder current. "newcolormap cmd name" makes
# the map (the last one made comes first in the library) and its command;
# "cmd -colmap {position red green blue alpha interpolation}" appends an
# entry: interpolation 1 holds the entry's colour up to the next one, 0
# blends. Colours and positions run from 0 to 1.

newcolormap c "Grey ramp"
c -colmap {0 0 0 0 1 0}
c -colmap {1 1 1 1 1 0}

newcolormap c "Rainbow"
c -colmap {0    1 0 0 1 0}
c -colmap {0.25 1 1 0 1 0}
c -colmap {0.5  0 1 0 1 0}
c -colmap {0.75 0 0 1 1 0}
c -colmap {1    1 0 1 1 0}

newcolormap c "Fire"
c -colmap {0   0 0 0 1 0}
c -colmap {0.4 0.8 0 0 1 0}
c -colmap {0.8 1 0.8 0 1 0}
c -colmap {1   1 1 1 1 0}

newcolormap c "Stripes"
c -colmap {0   1 1 1 1 1}
c -colmap {0.5 0.2 0.2 0.2 1 1}
c -colmap {1   1 1 1 1 1}
