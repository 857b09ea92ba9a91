cmake_minimum_required(VERSION 3.25)
# Each case breaks one field of a copy of tools/levels/and.json and expects of_levelgen to refuse
# it with a message naming the file, the level and the field, and to write no level at all.
#   cmake -DGEN=of_levelgen -DSRC=<source dir> -DOUT=<scratch dir> -P levelgen_refuses.cmake
# Each case: what to find in and.json | what to put there | what the message must hold.
set(cases
  "{\"orbit\": 2, \"at\": 30, \"reveals\": 3}|{\"orbit\": 9, \"at\": 30, \"reveals\": 3}|and.json: levels[0] (AND1).targets[1].orbit: no orbit 9 in this level"
  "\"target\": \"#ff78c8\"|\"target\": \"pink\"|and.json: look.target: expected a colour"
  "{\"orbit\": 1, \"at\": 270, \"reveals\": 2}|{\"orbit\": 1, \"at\": 270, \"reveals\": 12}|and.json: levels[0] (AND1).targets[0].reveals: no hazard 12"
  "\"starFactor\": 3.0|\"starFactor\": 1.2|and.json: starFactor: the star time must leave at least half again"
  ", \"seed\": 1}|}|and.json: levels[0] (AND1): missing field \"seed\"")
set(failed "")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 find)
  list(GET parts 1 put)
  list(GET parts 2 expect)
  file(REMOVE_RECURSE "${OUT}")
  file(COPY "${SRC}/tools/levels/" DESTINATION "${OUT}/levels")
  file(READ "${OUT}/levels/and.json" text)
  string(FIND "${text}" "${find}" at)
  if(at EQUAL -1)
    list(APPEND failed "the case's text is not in and.json any more: ${find}")
    continue()
  endif()
  string(REPLACE "${find}" "${put}" text "${text}")
  file(WRITE "${OUT}/levels/and.json" "${text}")
  execute_process(COMMAND "${GEN}" --levels "${OUT}/levels" --scenes "${OUT}/scenes" --doc "${OUT}/levels.md"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${expect}" found)
  if(rc EQUAL 0 OR found EQUAL -1)
    list(APPEND failed "${put}: expected a refusal with \"${expect}\", got (${rc}) ${err}")
  elseif(EXISTS "${OUT}/scenes" OR EXISTS "${OUT}/levels.md")
    list(APPEND failed "${put}: refused, but wrote files anyway")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "  ${text}")
endif()
