import QtQuick 2.12
import QtTest 1.2
import Orvane 1.0
import Orvane.Private 1.0 as ORV

TestCase {
    name: "Url"

    readonly property string full: "https://us%20er:pa%3Ass%40@www.Example.co.uk:8080/dir/file%20name%3F.txt?q=a%20b&x=%26#frag%20%23ment"

    function test_conversions() {
        compare(Url.toEncoded("http://example.com/a b/ü"), "http://example.com/a%20b/%C3%BC")
        compare(Url.info("http://example.com/a b/ü").path, "/a b/ü")
        compare(Url.toLocalFile("file:///tmp/a%20b"), "/tmp/a b")
        compare(Url.toLocalFile("mailto:x@y"), "")
        compare(Url.toEncoded(Url.fromLocalFile("/tmp/a b")), "file:///tmp/a%20b")
        verify(Url.isEmpty(""))
        verify(!Url.isEmpty("x"))
        verify(!Url.isValid(""))
        verify(Url.isValid("http://example.com"))
        compare(Url.toEncoded(Url.fromUserInput("example.com/x")), "http://example.com/x")
    }

    // Malformed text is repaired rather than refused.
    function test_tolerant() {
        var url = Url.fromEncoded("http://example.com/a b%zz")
        verify(Url.isValid(url))
        compare(Url.toEncoded(url), "http://example.com/a%20b%25zz")
        compare(Url.info(url).path, "/a b%zz")
        compare(Url.toEncoded(Url.fromEncoded("http://example.com/%C3%BC")), "http://example.com/%C3%BC")
        compare(Url.info(Url.fromEncoded("http://example.com/%C3%BC")).fileName, "ü")
    }

    function test_components() {
        var info = Url.info(full)
        verify(!info.empty)
        verify(info.valid)
        verify(!info.localFile)
        verify(info.hasFragment)
        verify(info.hasQuery)
        compare(info.authority, "us er:pa%3Ass%40@www.example.co.uk:8080")
        compare(info.fileName, "file name?.txt")
        compare(info.fragment, "frag %23ment")
        compare(info.host, "www.example.co.uk")
        compare(info.password, "pa:ss@")
        compare(info.path, "/dir/file name?.txt")
        compare(info.query, "q=a b&x=%26")
        compare(info.scheme, "https")
        compare(info.topLevelDomain, ".co.uk")
        compare(info.userName, "us er")
        compare(info.port, 8080)
        compare(Url.toEncoded(info.url), Url.toEncoded(full))
        verify(Url.info("file:///tmp/x").localFile)
        compare(Url.info("http://example.com").port, -1)
        verify(!Url.info("http://example.com").hasQuery)
    }

    function test_empty() {
        var info = Url.info("")
        verify(info.empty)
        verify(!info.valid)
        compare(info.port, -1)
        var strings = ["authority", "fileName", "fragment", "host", "password", "path",
                       "query", "scheme", "topLevelDomain", "userInfo", "userName"]
        for (var i = 0; i < strings.length; ++i)
            compare(info[strings[i]], "", strings[i])
        compare(Url.toEncoded(info.url), "")
    }
}
