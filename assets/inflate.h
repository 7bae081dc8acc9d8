// Unpacking a raw deflate stream: how the browser build keeps its pictures
// small in the download.
#pragma once
#include <cstddef>
#include <vector>

// Appends what the stream (RFC 1951, no zlib or gzip wrapping) unpacks to;
// false when the bytes are not a whole, well-formed stream.
bool Inflate(const unsigned char* data, std::size_t size, std::vector<unsigned char>* out);
