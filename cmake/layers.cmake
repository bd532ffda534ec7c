# The layering of the program: each folder and the folders it may include.
# The build gives each folder's library an include view with only these
# folders in it, so an include that runs up the layers does not compile, and
# the layering test reads the same table.
#
# From the ground up: platform and core are the floor; the subsystems use
# them and the ones listed beside them; app is the top and nothing includes it.
# platform/ holds the interface both platforms implement and the code they
# share; platform/posix (the real one) and platform/sim (the simulated one)
# each use it, never each other, and nothing above platform/ sees either.
# A file belongs to the longest folder of the table it lies in.
set(TELVORA_LAYERS platform platform/posix platform/sim core storage calllog modem reminders dialer events mqtt screens app)

set(TELVORA_LAYER_USES_platform "")
set(TELVORA_LAYER_USES_platform/posix platform)
set(TELVORA_LAYER_USES_platform/sim platform)
set(TELVORA_LAYER_USES_core platform)
set(TELVORA_LAYER_USES_storage core platform)
set(TELVORA_LAYER_USES_calllog core platform)
set(TELVORA_LAYER_USES_modem core platform)
set(TELVORA_LAYER_USES_reminders core platform)
set(TELVORA_LAYER_USES_dialer core platform modem)
set(TELVORA_LAYER_USES_events core platform)
set(TELVORA_LAYER_USES_mqtt core platform events)
set(TELVORA_LAYER_USES_screens core platform storage calllog reminders modem dialer events)
set(TELVORA_LAYER_USES_app core platform storage calllog reminders modem dialer events mqtt screens)

# Outside the program: they may include any of it, but name what they
# include as the program does, from the top of the repository.
set(TELVORA_OUTSIDE_FOLDERS tools tests fuzz)

# Every top folder of the repository with C++ in it, the program's and the
# ones outside it: what the checks of the tree read.
set(TELVORA_TOP_FOLDERS ${TELVORA_OUTSIDE_FOLDERS})
foreach(layer ${TELVORA_LAYERS})
  string(REGEX REPLACE "/.*" "" top ${layer})
  list(APPEND TELVORA_TOP_FOLDERS ${top})
endforeach()
list(REMOVE_DUPLICATES TELVORA_TOP_FOLDERS)
