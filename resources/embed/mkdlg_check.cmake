# Checks of the dialog compiler: run as cmake -DMKDLG=<tool> -DWORK=<dir>
# -DSOURCE=<DIALOGS.txt> -DCHECK=refusals|roundtrip -P mkdlg_check.cmake.
#
# refusals: each faulty source below must be refused with its line and
# message and leave no output. roundtrip: a source in the dumper's own form
# compiles and dumps back to the same text, and the program's source dumps
# to a text that compiles to the very same resource.
file(MAKE_DIRECTORY ${WORK})
set(failures "")

# Compiles text as WORK/name.txt into WORK/name.SPC; sets rc and err.
function(compile name text)
  set(src ${WORK}/${name}.txt)
  file(WRITE ${src} "${text}")
  file(REMOVE ${WORK}/${name}.SPC)
  execute_process(COMMAND ${MKDLG} ${src} ${WORK}/${name}.SPC RESULT_VARIABLE r ERROR_VARIABLE e)
  set(rc "${r}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

function(refuse name expect text)
  compile(${name} "${text}")
  if(rc EQUAL 0 OR EXISTS ${WORK}/${name}.SPC)
    set(failures "${failures}\n${name}: accepted (rc ${rc})" PARENT_SCOPE)
    return()
  endif()
  string(FIND "${err}" "${name}.txt:${expect}" at)
  if(at EQUAL -1)
    set(failures "${failures}\n${name}: said \"${err}\", expected \"${name}.txt:${expect}\"" PARENT_SCOPE)
  endif()
endfunction()

if(CHECK STREQUAL "refusals")
  set(head "dialog 400  size 100 50  place centre  proc 16  title \"\"\n")
  refuse(order "3: item 3 is out of order (expected 2)" "${head}  1 edit 1 1 50 17\n  3 edit 1 20 50 36\nend\n")
  refuse(outside "2: item 1: the rectangle 60 10 101 26 is empty or lies outside the dialog (100 x 50)"
         "${head}  1 label 60 10 101 26\nend\n")
  refuse(empty "2: item 1: the rectangle 10 10 10 26 is empty" "${head}  1 label 10 10 10 26\nend\n")
  refuse(popup "3: item 2: a popup cannot be disabled" "${head}  1 label 1 1 9 9\n  2 popup 1 20 50 36 disabled\nend\n")
  refuse(kind "2: item 1: unknown kind \"slider\"" "${head}  1 slider 1 1 50 17\nend\n")
  refuse(no_text "2: item 1: a scroll item carries no text" "${head}  1 scroll 1 1 50 17 \"x\"\nend\n")
  refuse(label "2: item 1: a label is always disabled" "${head}  1 label 1 1 50 17 disabled\nend\n")
  refuse(place "1: unknown placement \"middle\"" "dialog 400  size 100 50  place middle  proc 16  title \"\"\nend\n")
  refuse(dialogs "5: dialog 400 is out of order (after dialog 400)" "${head}  1 label 1 1 9 9\nend\n\n${head}end\n")
  refuse(no_end "1: dialog 400 has no \"end\"" "${head}  1 label 1 1 9 9\n")
  refuse(quote "2: the text has no closing quote" "${head}  1 button 1 1 50 17 \"OK\nend\n")
  string(ASCII 255 bad_byte)
  refuse(utf8 "2: item 1: the text is not valid UTF-8" "${head}  1 button 1 1 50 17 \"${bad_byte}\"\nend\n")
  string(REPEAT "x" 256 long)
  refuse(long "1: the title is longer than 255 bytes" "dialog 400  size 100 50  place centre  proc 16  title \"${long}\"\nend\n")
  refuse(header "1: expected \"dialog N  size W H" "dialog 400  size 100\nend\n")
elseif(CHECK STREQUAL "roundtrip")
  # Every kind, the disabled word, texts with quotes, a backslash and UTF-8,
  # and each placement.
  set(canonical [=[
dialog 400  size 100 50  place centre  proc 16  title ""
  1 user 0 0 10 10
  2 button 10 0 40 20 disabled "O\"K\\"
  3 check 40 0 60 20 "µ"
  4 radio 60 0 80 20 disabled
  5 popup 0 20 30 36
  6 label 30 20 60 36 "Name:"
  7 edit 60 20 100 36 disabled
  8 scroll 0 36 50 50
  9 control 50 36 60 46
  10 picture 0 0 100 50 disabled
end

dialog 401  size 312 21  place valuebar  proc 2  title "XYZ"
  1 edit 3 3 103 19
end

dialog 402  size 20 20  place top  proc 0  title "ab"
  1 user 0 0 20 20 disabled
end
]=])
  string(REGEX REPLACE "^\n" "" canonical "${canonical}")
  compile(canonical "${canonical}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mkdlg refused the canonical source:\n${err}")
  endif()
  execute_process(COMMAND ${MKDLG} --dump ${WORK}/canonical.SPC ${WORK}/canonical.dump.txt
                  RESULT_VARIABLE r ERROR_VARIABLE e)
  file(READ ${WORK}/canonical.dump.txt dumped)
  if(NOT r EQUAL 0 OR NOT dumped STREQUAL canonical)
    set(failures "${failures}\nthe dump differs from its source (rc ${r}, ${e}):\n${dumped}")
  endif()

  execute_process(COMMAND ${MKDLG} ${SOURCE} ${WORK}/program.SPC RESULT_VARIABLE r1 ERROR_VARIABLE e1)
  execute_process(COMMAND ${MKDLG} --dump ${WORK}/program.SPC ${WORK}/program.txt RESULT_VARIABLE r2 ERROR_VARIABLE e2)
  execute_process(COMMAND ${MKDLG} ${WORK}/program.txt ${WORK}/again.SPC RESULT_VARIABLE r3 ERROR_VARIABLE e3)
  if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0 OR NOT r3 EQUAL 0)
    set(failures "${failures}\nDIALOGS.txt did not go round: ${e1}${e2}${e3}")
  else()
    file(READ ${WORK}/program.SPC first HEX)
    file(READ ${WORK}/again.SPC second HEX)
    if(NOT first STREQUAL second)
      set(failures "${failures}\nDIALOGS.txt, dumped and compiled again, gives other bytes")
    endif()
  endif()

  # A damaged resource is refused by the dumper too, and writes nothing.
  file(WRITE ${WORK}/short.SPC "not an index")
  file(REMOVE ${WORK}/short.txt)
  execute_process(COMMAND ${MKDLG} --dump ${WORK}/short.SPC ${WORK}/short.txt RESULT_VARIABLE r ERROR_VARIABLE e)
  if(r EQUAL 0 OR EXISTS ${WORK}/short.txt OR NOT e MATCHES "the index is shorter than 800 bytes")
    set(failures "${failures}\nthe dumper took a short resource (rc ${r}, ${e})")
  endif()
else()
  message(FATAL_ERROR "CHECK must be refusals or roundtrip")
endif()

if(failures)
  message(FATAL_ERROR "mkdlg checks failed:${failures}")
endif()
