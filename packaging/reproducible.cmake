# Run by CPack once the files are staged and before they are packed: every file and folder gets
# the same mode whatever the build machine's umask, and, where SOURCE_DATE_EPOCH is set (as the
# release command sets it, to the commit's time), that time rather than the build's, so the
# packages are the same bytes wherever and whenever they are built.
execute_process(COMMAND chmod -R u+rwX,go=rX,go-w ${CPACK_TEMPORARY_DIRECTORY}
    COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
        COMMAND_ERROR_IS_FATAL ANY)
endif()
