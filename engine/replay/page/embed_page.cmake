# Puts the web page of a battle (its frame, view, style and script, the
# script's parts joined in order) into a C++ source as four raw strings, so that every
# program of the game carries it.
# Called as: cmake -DPAGE_DIR=... -DOUT=... -P embed_page.cmake
set(out "// Made by the build from engine/replay/page: edit those files, not this one.\n")
string(APPEND out "#include \"replay/page_template.h\"\n\nnamespace zentrik::page {\n")
foreach(pair "kFrame;replay.html" "kView;replay_view.html" "kStyle;replay.css" "kScript;replay_records.js;replay_arena.js;replay_panels.js")
  list(POP_FRONT pair name)
  set(text "")
  foreach(part ${pair})
    file(READ ${PAGE_DIR}/${part} more)
    string(APPEND text "${more}")
  endforeach()
  string(FIND "${text}" ")zentrikpage\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${pair} holds the raw string's closing mark")
  endif()
  string(APPEND out "const std::string_view ${name} = R\"zentrikpage(${text})zentrikpage\";\n")
endforeach()
string(APPEND out "}  // namespace zentrik::page\n")
file(WRITE ${OUT}.new "${out}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
