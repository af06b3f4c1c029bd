# One place for the compile options every target of ours gets. -Wnull-dereference is left out:
# in optimised builds GCC 12 reports it inside Qt's inlined headers, not in our code.
add_library(pellamo_options INTERFACE)
target_compile_options(pellamo_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2)
if(PELLAMO_WERROR)
    target_compile_options(pellamo_options INTERFACE -Werror)
endif()

if(PELLAMO_SANITIZE)
    set(pellamo_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(pellamo_options INTERFACE ${pellamo_sanitizers})
    target_link_options(pellamo_options INTERFACE ${pellamo_sanitizers})
endif()
