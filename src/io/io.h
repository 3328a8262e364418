#pragma once

// The stream library: byte streams over memory, files and a ring, big-endian data streams,
// text streams with their character codecs, and the path and string utilities.
#include "io/GE_Path.h"
#include "io/IO_CharDecoder.h"
#include "io/IO_CharEncoder.h"
#include "io/IO_CircularBuffer.h"
#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"
#include "io/IO_InputFile.h"
#include "io/IO_InputStream.h"
#include "io/IO_InputTextStream.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"
#include "io/IO_OutputFile.h"
#include "io/IO_OutputStream.h"
#include "io/IO_OutputTextStream.h"
