# The hardening a distribution builds its programs with, for every native build: the stack
# guarded, the checked forms of the string and memory functions wherever the compiler can see a
# buffer's size (only where it optimises: unoptimised, glibc's checks cannot work), and every
# symbol bound at start-up so that the table of them can be made read-only.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
