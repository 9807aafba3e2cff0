#!/usr/bin/env python3
"""Saves the root window of the X display in $DISPLAY as a PNG file.

Used to look at the Windows program under Wine on a private X server, where
no screenshot program is installed: only libX11 is needed.

    x_screenshot.py OUT.png [--expect-drawn X,Y,WIDTH,HEIGHT]

With --expect-drawn it fails when that part of the screen (a window's
inside) is nearly one colour: a window that shows up empty is not drawn.
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def grab():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_screenshot: no X display")
    width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    all_planes, z_pixmap = 0xFFFFFFFF, 2
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height,
                          all_planes, z_pixmap).contents
    if image.bits_per_pixel != 32:
        sys.exit("x_screenshot: only 32-bit displays are read")
    raw = ctypes.string_at(image.data, image.bytes_per_line * height)
    rows = []
    for y in range(height):
        line = raw[y * image.bytes_per_line:y * image.bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(b"\0" + bytes(rgb))
    return width, height, b"".join(rows)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + \
        chunk(b"IEND", b"")


def share_of_commonest_colour(width, rows, region):
    left, top, region_width, region_height = region
    stride = width * 3 + 1
    counts = {}
    for y in range(top, top + region_height):
        line = rows[y * stride + 1:(y + 1) * stride]
        for x in range(left, left + region_width):
            pixel = line[x * 3:x * 3 + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
    return max(counts.values()) / sum(counts.values())


if __name__ == "__main__":
    arguments = sys.argv[1:]
    region = None
    if len(arguments) == 3 and arguments[1] == "--expect-drawn":
        region = tuple(int(value) for value in arguments[2].split(","))
        arguments = arguments[:1]
    if len(arguments) != 1:
        sys.exit(__doc__)
    width, height, rows = grab()
    with open(arguments[0], "wb") as out:
        out.write(png(width, height, rows))
    if region:
        # A drawn screen has a background, but not wall to wall.
        share = share_of_commonest_colour(width, rows, region)
        if share > 0.97:
            sys.exit("x_screenshot: the window is not drawn (one colour covers %.0f %%): %s"
                     % (share * 100, arguments[0]))
