# morvane_add_qmllint_test(<qml module target>)
# Adds the CTest "<Folder>.QmlLint" (Folder: the last part of the module URI, so "Morvane.Brand"
# gives "Brand.QmlLint"), which runs qmllint over every QML file of the module with the import
# paths and resources the build uses; any warning fails the test. Call it after qt_add_qml_module.
#
# Qt 6.4's qmllint has two false alarms, silenced line by line where they occur:
# - "Cannot defer property assignment to contentItem" on controls made from QtQuick.Templates or
#   Popup, which have no content of their own to defer (`// qmllint disable deferred-property-id`);
# - "may or may not be a method" on Qt.callLater and on function-valued `var` properties
#   (`// qmllint disable type`).
# It also flags ids of the file used inside a Component; the cure, `pragma ComponentBehavior: Bound`,
# stops Qt 6.4's Loader from instantiating such components, so those lines say
# `// qmllint disable unqualified`.
set(MORVANE_QMLLINT_RUNNER "${CMAKE_CURRENT_LIST_DIR}/RunQmlLint.cmake")

function(morvane_add_qmllint_test target)
  if(NOT MORVANE_BUILD_TESTS)
    return()
  endif()
  get_target_property(uri ${target} QT_QML_MODULE_URI)
  if(NOT uri)
    message(FATAL_ERROR "morvane_add_qmllint_test: ${target} is not a QML module")
  endif()
  string(REGEX REPLACE "^.*\\." "" folder "${uri}")

  # The file list is only complete at generate time (qt_target_qml_sources may add files later).
  set(files "$<TARGET_PROPERTY:${target},QT_QML_LINT_FILES>")
  set(qrcs "$<TARGET_PROPERTY:${target},_qt_generated_qrc_files>")
  set(imports "$<TARGET_PROPERTY:${target},QT_QML_IMPORT_PATH>")
  set(args_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_qmllint_args.txt")
  file(GENERATE OUTPUT "${args_file}" CONTENT
"--bare
-I
${CMAKE_BINARY_DIR}
-I
${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}
$<$<BOOL:${imports}>:-I
$<JOIN:${imports},
-I
>
>$<$<BOOL:${qrcs}>:--resource
$<JOIN:${qrcs},
--resource
>
>$<JOIN:${files},
>
")
  add_test(NAME ${folder}.QmlLint
    COMMAND ${CMAKE_COMMAND}
      -DQMLLINT=$<TARGET_FILE:Qt6::qmllint>
      -DARGS_FILE=${args_file}
      -P ${MORVANE_QMLLINT_RUNNER}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${folder}.QmlLint PROPERTIES TIMEOUT 300)
endfunction()
