# The tests' time limits, read by CTest after it has listed the tests: a test that hangs fails at
# its limit instead of holding up the run. Every test has a minute (tests/CMakeLists.txt, and
# ./test.sh gives it to any test that sets none); these have their own, with room for a slow
# machine under AddressSanitizer. Each entry is a regular expression on the test's name and the
# limit in seconds.
set(brickfall_slow_tests
    # 100 kill -9 trials against a server process, and a store that goes away and comes back
    "CloudFaultTest\\.KillNine" 300
    "CloudFaultTest\\.StoreGoingAway" 120
    # thousands of uploads to one SQLite store; three hundred slow clients at once
    "CloudSqliteLogTest\\.TheLogStaysSmall" 240
    "CloudSlowClientTest\\." 120
    # the built-in player, or a recording of it, playing a level to its end
    "^AutoplayRunTest\\." 180
    "^Adverts/ContinueRunTest\\." 180
    "^InputRecorderTest\\.ARecordedPlay" 120
    # two shipped levels played to their end three times each, one of them a frame a slice
    "^SlicedLevelProofTest\\.SlicesGive" 180
    # every screen of the game drawn in one language at one size, with every message of its boxes
    "^EveryLanguage/TextFitTest\\." 120)

foreach(test IN LISTS brickfall_tests_TESTS brickfall_server_tests_TESTS)
  set(entries ${brickfall_slow_tests})
  while(entries)
    list(POP_FRONT entries pattern seconds)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES TIMEOUT ${seconds})
      break()
    endif()
  endwhile()
endforeach()
