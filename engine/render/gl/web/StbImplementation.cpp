// The stb libraries' code for the web build (images, and the Ogg Vorbis decoder). On the desktop
// it comes compiled in Debian's libstb; the web build compiles the same headers' implementations here, once.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_vorbis.h>
