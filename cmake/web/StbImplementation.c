/* The stb image reader and writer compiled once for the browser build; the desktop links the same
   code from Debian's libstb. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
