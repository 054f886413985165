# shaders.tcl: the material library of every new window, run in a fresh
# interpreter with the macros folder current. "newshader cmd name" makes the
# material and its command; "cmd -texture lay" appends a layer and its
# command; "lay -texture3d tex" gives the layer a texture and its command.
# Colours run from 0 to 1. Reusing the command names m, l and t only
# replaces the commands: the materials stay in the library.

newshader m "Plastic white"
m -couleur {0.9 0.9 0.9}
m -diffus 0.8
m -spec_coef 0.5
m -spec_etal 40
m -spec_couleur {1 1 1}

newshader m "Plastic red"
m -couleur {0.8 0.1 0.1}

newshader m "Chrome"
m -couleur {0.7 0.7 0.75}
m -spec_coef 0.9
m -reflection 0.6

newshader m "Glass"
m -couleur {0.85 0.9 0.95}
m -opacity {0.3 0.3 0.3}
m -spec_coef 0.9
m -spec_etal 200
m -refraction 1.5

newshader m "Marble"
m -couleur {0.9 0.9 0.85}
m -texture l
l -destination 0
l -algo_applic 0
l -param_applic 1
l -texture3d t
t -type marble
t -couleur1 {0.95 0.95 0.9}
t -couleur2 {0.3 0.3 0.35}
t -taille 20
t -perturbation 0.6
t -octaves 4

newshader m "Wood"
m -texture l
l -texture3d t
t -type wood
t -couleur1 {0.75 0.5 0.25}
t -couleur2 {0.45 0.25 0.1}

newshader m "Checker"
m -texture l
l -texture3d t
t -type damier
t -couleur1 {1 1 1}
t -couleur2 {0 0 0}
t -taille 10

newshader m "Sunset"
m -texture l
l -param_applic 1
l -texture3d t
t -type degrad3d
t -colmap {0 0.1 0.1 0.4 1}
t -colmap {0.5 0.9 0.4 0.1 1}
t -colmap {1 1 0.9 0.5 1}
