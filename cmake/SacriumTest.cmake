# sacrium_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable, run by ctest on the offscreen platform against the embedded engine.
set(SACRIUM_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

function(sacrium_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test sacrium_testsupport ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${SACRIUM_TEST_ENVIRONMENT};SACRIUM_TEST_ENGINE=sqlite"
        TIMEOUT 600)
endfunction()

# The throwaway PostgreSQL cluster of this build tree (scripts/pg-cluster). It lives under /tmp, not in the build
# tree: run by root, the server runs as the user postgres, who cannot reach a tree under /root, and a socket's path
# must stay under 108 bytes.
string(MD5 _sacrium_tree_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_sacrium_tree_hash}" 0 12 _sacrium_tree_hash)
set(SACRIUM_PG_CLUSTER_DIR "/tmp/sacrium-pg-${_sacrium_tree_hash}")
set(SACRIUM_PG_CLUSTER_SCRIPT "${CMAKE_SOURCE_DIR}/scripts/pg-cluster")
set(SACRIUM_PG_USER sacrium_test)
execute_process(COMMAND bash "${SACRIUM_PG_CLUSTER_SCRIPT}" port "${SACRIUM_PG_CLUSTER_DIR}"
                OUTPUT_VARIABLE SACRIUM_PG_PORT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# sacrium_add_pg_cluster()
# The fixture `pgcluster`: the cluster starts before the first test that needs it and stops after the last one, even
# when tests fail or only some are chosen (ctest -R, -L).
function(sacrium_add_pg_cluster)
    add_test(NAME pgcluster_start COMMAND bash "${SACRIUM_PG_CLUSTER_SCRIPT}" start "${SACRIUM_PG_CLUSTER_DIR}")
    add_test(NAME pgcluster_stop COMMAND bash "${SACRIUM_PG_CLUSTER_SCRIPT}" stop "${SACRIUM_PG_CLUSTER_DIR}")
    set_tests_properties(pgcluster_start PROPERTIES FIXTURES_SETUP pgcluster LABELS postgresql TIMEOUT 180)
    set_tests_properties(pgcluster_stop PROPERTIES FIXTURES_CLEANUP pgcluster LABELS postgresql TIMEOUT 180)
endfunction()

# sacrium_add_pg_test(<name>)
# Runs the test executable <name> (already added with sacrium_add_test) a second time as <name>_pg, against the
# cluster. A cluster that did not start fails the test; nothing is skipped for want of a server.
function(sacrium_add_pg_test name)
    set(environment ${SACRIUM_TEST_ENVIRONMENT} SACRIUM_TEST_ENGINE=postgresql SACRIUM_TEST_PGHOST=${SACRIUM_PG_CLUSTER_DIR}
        SACRIUM_TEST_PGPORT=${SACRIUM_PG_PORT} SACRIUM_TEST_PGUSER=${SACRIUM_PG_USER})
    add_test(NAME ${name}_pg COMMAND ${name})
    set_tests_properties(${name}_pg PROPERTIES
        ENVIRONMENT "${environment}"
        FIXTURES_REQUIRED pgcluster
        LABELS postgresql
        TIMEOUT 600)
endfunction()
