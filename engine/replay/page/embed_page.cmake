# Puts the web page of a battle (its frame, style and script) into a C++
# source as three raw strings, so that every program of the game carries it.
# Called as: cmake -DPAGE_DIR=... -DOUT=... -P embed_page.cmake
set(out "// Made by the build from engine/replay/page: edit those files, not this one.\n")
string(APPEND out "#include \"replay/page_template.h\"\n\nnamespace zentrik::page {\n")
foreach(pair "html;kFrame" "css;kStyle" "js;kScript")
  list(GET pair 0 part)
  list(GET pair 1 name)
  file(READ ${PAGE_DIR}/replay.${part} text)
  string(FIND "${text}" ")zentrikpage\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "replay.${part} holds the raw string's closing mark")
  endif()
  string(APPEND out "const std::string_view ${name} = R\"zentrikpage(${text})zentrikpage\";\n")
endforeach()
string(APPEND out "}  // namespace zentrik::page\n")
file(WRITE ${OUT}.new "${out}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
