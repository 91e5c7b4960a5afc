# cmake -DIN=file -DOUT=file.cpp -P EmbedText.cmake
# Writes a source file defining zymqix_stats::NistReferenceSql with IN's text.
file(READ ${IN} text)
string(FIND "${text}" ")zymqix_sql\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter )zymqix_sql\"")
endif()
file(WRITE ${OUT}.tmp "// Generated from ${IN}; do not edit.\nnamespace zymqix_stats {\nextern const char* const NistReferenceSql;\nconst char* const NistReferenceSql = R\"zymqix_sql(${text})zymqix_sql\";\n}  // namespace zymqix_stats\n")
file(RENAME ${OUT}.tmp ${OUT})
