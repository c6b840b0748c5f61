# Fails when a program carries code that belongs to another:
#   VSK:          kal's shell, day page, commands, tools or dialogues, or kal's key reader (VSK
#                 reads its keys itself and must stay a program of its own);
#   kal:          the iCalendar reader's libraries (libical, ICU): kal-read-ics reads the files;
#   kal-read-ics: the year's store, the screen or the terminal library: it reads a calendar
#                 from its input and nothing else.
# Each must also carry a symbol of its own, so that a wrong file passed in cannot pass.
function(symbols_of program out)
  execute_process(COMMAND nm -C ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${program}")
  endif()
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()

function(refuse name symbols pattern what)
  string(REGEX MATCHALL "[^\n]*(${pattern})[^\n]*" found "${symbols}")
  if(found)
    list(LENGTH found count)
    list(SUBLIST found 0 20 shown)
    list(JOIN shown "\n" shown)
    message(FATAL_ERROR "${name} links ${what} (${count} symbols):\n${shown}")
  endif()
endfunction()

function(require name symbols text)
  string(FIND "${symbols}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${text} in ${name}: is it the right binary?")
  endif()
endfunction()

symbols_of(${VSK} vsk)
refuse(VSK "${vsk}" "shell::|daypage::|commands::|dialogue::|help::|topics::|search::|clip::|colours::|views::|print::|GetKey" "kal code")
require(VSK "${vsk}" "formatter::RunFormatter")

symbols_of(${KAL} kal)
refuse(kal "${kal}" "icalparser_|ucal_|icu_" "the iCalendar reader's libraries")
require(kal "${kal}" "cli::CalendarReader::Read")

symbols_of(${READER} reader)
refuse(kal-read-ics "${reader}" "store::|shell::|dialogue::|views::|platform::Screen|platform::Terminal|initscr|newterm|setupterm|tigetstr" "the store, the screen or the terminal")
require(kal-read-ics "${reader}" "cli::ReadCalendar")
