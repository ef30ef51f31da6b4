import QtQuick 2.12
import QtTest 1.2
import Orvane 1.0

TestCase {
    name: "UrlAndUtils"

    function exists(dir, name) { return Url.info(Url.fromUserInput(name, dir)).localFile }

    function test_url() {
        // Pretty-decoded components keep delimiters encoded, fully decoded ones do not.
        var info = Url.info("https://us%20er:pa%3Ass@www.Example.co.uk:8080/d/f%20n%3F.txt?q=a%20b&x=%26#fr%20%23ag")
        var cases = [[Url.toEncoded("http://example.com/a b/ü"), "http://example.com/a%20b/%C3%BC"],
                     [Url.info("http://example.com/a b/ü").path, "/a b/ü"],
                     [Url.toLocalFile("file:///tmp/a%20b"), "/tmp/a b"],
                     [Url.toLocalFile("mailto:x@y"), ""],
                     [Url.toEncoded(Url.fromLocalFile("/tmp/a b")), "file:///tmp/a%20b"],
                     [Url.toEncoded(Url.fromEncoded("http://example.com/a b%zz")), "http://example.com/a%20b%25zz"],
                     [info.authority, "us er:pa%3Ass@www.example.co.uk:8080"], [info.userInfo, "us er:pa%3Ass"],
                     [info.userName, "us er"], [info.password, "pa:ss"], [info.path, "/d/f n?.txt"],
                     [info.fileName, "f n?.txt"], [info.query, "q=a b&x=%26"], [info.fragment, "fr %23ag"],
                     [info.topLevelDomain, ".co.uk"], [info.port, 8080],
                     [[Url.info("").valid, Url.info("").empty, Url.info("").path, Url.info("").port], [false, true, "", -1]]]
        cases.forEach(function (c, i) { compare(c[0], c[1], i) })
    }

    function test_utils() {
        verify(!exists(testDirs.cache, "one"))
        compare([Utils.cachePath(""), Utils.cachePath("one/two"), Utils.storagePath("w/../x")],
                [testDirs.cache, testDirs.cache + "/one/two", testDirs.storage + "/w/../x"])
        verify(exists(testDirs.cache + "/one", "two") && exists(testDirs.storage, "x") && !exists(testDirs.cache, "x"))
        ignoreWarning("Utils::cachePath: cannot make path: /dev/null/x")
        compare(Utils.cachePath("/dev/null/x"), "")
        ignoreWarning("Utils::storagePath: cannot make path: /dev/null/y")
        compare(Utils.storagePath("/dev/null/y"), "")
        verify(/^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$/.test(Utils.createUuid()))
    }

}
