# cmake -DPROGRAM=<test program> [-DPROGRAM_ARGUMENTS=<its arguments>] -P RunUnderXvfb.cmake
# Runs the program on a private Xvfb server (xvfb-run -a picks a free display number).
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
    message(FATAL_ERROR "xvfb-run est introuvable : installez les paquets xvfb et xauth "
                        "(scripts/install-deps.sh) pour lancer les tests dans de vraies fenêtres X11.")
endif()
find_program(XAUTH xauth)
if(NOT XAUTH)
    message(FATAL_ERROR "xauth est introuvable : installez le paquet xauth (scripts/install-deps.sh).")
endif()

execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${PROGRAM} ${PROGRAM_ARGUMENTS}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} a échoué sous Xvfb (statut ${status})")
endif()
